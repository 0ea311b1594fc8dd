/*
 * Shows the parts of one unit on numbered plates. Update empties the plates, finds the unit again
 * through FactionUID and UnitUID, and picks one of three layouts according to its combination
 * entries. Each part then goes through ExportUnit, which fills the controls of one plate by name.
 * No unit pointer is kept between refreshes, so a unit that is gone simply leaves the plates
 * empty.
 */
#include "gui/UGUICombiUnits.h"

#include <algorithm>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIStackPanel.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

constexpr TGUIControlNames combiName{"GUICombiUnits"};
std::string combiAbilityName(const char* control, int32_t plate, int32_t k) {
    // The plate has at least two digits and the ability slot is unpadded: "imgNato", plate 3 and
    // slot 1 give "GUICombiUnits.imgNato03_1".
    return std::string("GUICombiUnits.") + control + (plate < 10 ? "0" : "") +
           std::to_string(plate) + "_" + std::to_string(k);
}

}  // namespace

std::string GUIUnitPlateImage(const TUnit& unit, bool combined) {
    if (unit.IsBuilding()) {
        // Tenths of the building progress pick the picture: 57 percent gives 5 and
        // "unit_name_bgd_05.png", 100 percent gives 10. The clamp keeps the number between 0 and
        // 10.
        const int32_t t = std::clamp(unit.GetBuildPercent(), 0, 100) / 10;
        return ReplaceMarkers("unit_name_bgd_\xA4.png", {(t < 10 ? "0" : "") + std::to_string(t)});
    }
    // The order of the tests sets the priority: a building shows its progress even if it is a
    // headquarters, and a headquarters never gets the combined look.
    if (unit.IsGHQUnit() || unit.IsHQTagged()) return "unit_name_bgd2.png";
    if (combined) return "unit_name_bgd3.png";
    return "unit_name_bgd.png";
}

TGUICombiUnits* GUICombiUnitsWindow() {
    TOrbComponentManager* reg = OrbComponents();
    // The cast gives null for an empty registry entry and also for a window of another type.
    return reg ? dynamic_cast<TGUICombiUnits*>(reg->GUICombiUnits.get()) : nullptr;
}

TGUICombiUnits::TGUICombiUnits() {
    Form = GUIForm("GUICombiUnits");
    AbilitySlots = GUIStorageInt(Form, 2);
}

// Looks up the faction first, then the unit in it. A missing game, a FactionUID of -1 or an
// unknown faction gives null, which callers must check.
TUnit* TGUICombiUnits::GetUnit() const {
    TGameSim* game = GameSim();
    TFaction* f = game && game->Factions && FactionUID != -1
                      ? game->Factions->GetFactionByUID(FactionUID, false)
                      : nullptr;
    return f ? f->GetUnitByUID(UnitUID, true) : nullptr;
}

void TGUICombiUnits::ClearSlots() {
    // The form decides how many plates there are: the loop ends at the first number where one of
    // the five controls is missing. The numbering must therefore start at 0 without gaps, or the
    // plates after a gap are not cleared.
    for (int32_t i = 0;; ++i) {
        TOrbGraphicButton* buttons[4] = {GUIButton(combiName("btnBack", i), false),
                                         GUIButton(combiName("btnUnit", i), false),
                                         GUIButton(combiName("btnUnitPlate", i), false),
                                         GUIButton(combiName("btnNATO", i), false)};
        TOrbLabel* label = GUILabel(combiName("lbUnit", i), false);
        if (!buttons[0] || !buttons[1] || !buttons[2] || !buttons[3] || !label) break;
        for (TOrbGraphicButton* b : buttons) b->ResetImages();
        label->SetCaption("");
        for (int32_t k = 0; k < AbilitySlots; ++k) {
            TOrbImage* back = GUIImage(combiAbilityName("imgNatoBack", i, k), false);
            TOrbImage* pic = GUIImage(combiAbilityName("imgNato", i, k), false);
            // Leaves only the ability loop; the next plate is still cleared.
            if (!back || !pic) break;
            back->SetImage("Blank.png");
            pic->SetImage("Blank.png");
        }
    }
}

void TGUICombiUnits::Update() {
    TGUIWindow::Update();
    // Clearing comes before the lookup, so the plates of the previous unit do not stay up when the
    // new lookup fails. ExportUnit relies on it too, as it leaves some controls untouched.
    ClearSlots();
    TUnit* u = GetUnit();
    if (!u) return;
    if (TOrbLabel* title = GUILabel("GUICombiUnits.lbTitle", false))
        title->SetCaption(u->GetName());
    TFaction* f = u->GetFaction();
    TUnitDef* own = const_cast<TUnitDef*>(u->GetUnitDef());
    // The entries are read without the unit's own accessor, which drops a
    // bad entry from the unit: a refresh of the window changes no model
    // state, and the entries after a bad one keep their plates.
    const std::vector<std::string> entries = u->GetCombinationEntries();
    // Sets name even when the definition is null, so callers test the returned pointer and not the
    // name. The index e must be below entries.size().
    auto entryDef = [&](int32_t e, std::string& name) -> TUnitDef* {
        name = TUnit::ParseCombination(entries[static_cast<size_t>(e)]).Name;
        return const_cast<TUnitDef*>(u->GetCombinationDef(e));
    };
    const int32_t c = static_cast<int32_t>(entries.size());
    // With a single entry the component takes plate 0 and the unit itself plate 1, the reverse of
    // the layout below.
    if (c == 1 && own && own->HasNonSupportModel()) {
        std::string name;
        if (TUnitDef* d = entryDef(0, name)) ExportUnit(name, f, 0, nullptr, d);
        ExportUnit(u->GetName(), f, 1, nullptr, own);
    } else if (c > 0) {
        // The unit's own part comes first, under its leader's name if it has one. Entry e goes to
        // plate e + 1, so of three entries a bad second one leaves plate 2 empty and the third
        // still lands on plate 3.
        TSubUnit* leader = u->GetLeader();
        ExportUnit(leader ? leader->GetName() : u->GetName(), f, 0, nullptr, own);
        for (int32_t e = 0; e < c; ++e) {
            std::string name;
            // A bad entry (logged by the unit) leaves its plate empty.
            if (TUnitDef* d = entryDef(e, name)) ExportUnit(name, f, e + 1, nullptr, d);
        }
    } else {
        // Without entries the plates list the elements themselves. They pass a model and no unit
        // type, which changes the choice of portrait and symbol in ExportUnit.
        for (int32_t e = 0; e < u->Count(); ++e)
            if (TSubUnit* element = u->Get(e))
                ExportUnit(element->GetName(), f, e, element->GetModel(), nullptr);
    }
}

// Fills one plate from back to front: background, portrait, name plate, name, symbol, abilities. A
// missing button ends the work there, and what was set before it stays. The step variable records
// how far the plate got.
void TGUICombiUnits::ExportUnit(const std::string& name, TFaction* f, int32_t i,
                                const TModel* model, TUnitDef* d) {
    int step = 0;
    GuardedVoid("TGUICombiUnits.ExportUnit", step, [&] {
        if (!Initialised) {
            Init();
            Initialised = true;
        }
        TUnit* u = GetUnit();
        if (!u) return;
        // A unit type takes precedence over the model passed in, which is then replaced by the
        // type's first model.
        if (d) model = GUIFirstModel(d);
        step = 30;
        TOrbGraphicButton* back = GUIButton(combiName("btnBack", i), false);
        if (!back) return;
        back->SetAllImages("Unit_Back.png");
        const TUnitDef* own = u->GetUnitDef();
        // The tint comes from the unit shown and not from the component: its type's own colour for
        // a native nation tag, else the faction's colour.
        back->SetImageColor(own && f && f->IsNativeTag(own->NationTag) ? own->Color
                            : f                                        ? f->GetColor()
                                                                       : 0xFFFFFFFFu);
        step = 40;
        std::string portrait;
        auto leaderPortrait = [&] {
            const std::string p = model ? model->GetPortrait() : std::string();
            // Replaces what stands before the first underscore: "Leader_Tank_2" would give
            // "Unit_Tank_2". A name without an underscore, or no model at all, gives just "Unit".
            const size_t cut = p.find('_');
            return "Unit" + (cut == std::string::npos ? std::string() : p.substr(cut));
        };
        if (model && model->IsLeader())
            portrait = leaderPortrait();
        else if (d)
            portrait = d->GetUnitPortraitName();
        else
            portrait = leaderPortrait();
        step = 50;
        TOrbGraphicButton* face = GUIButton(combiName("btnUnit", i), false);
        if (!face) return;
        face->SetAllImages(portrait);
        step = 70;
        TOrbGraphicButton* plate = GUIButton(combiName("btnUnitPlate", i), false);
        if (!plate) return;
        step = 75;
        plate->SetAllImages(GUIUnitPlateImage(*u, false));
        if (TOrbLabel* label = GUILabel(combiName("lbUnit", i), false)) label->SetCaption(name);
        step = 90;
        // The type's own symbol wins over the model's image. If both are missing, the button keeps
        // the cleared look from ClearSlots.
        const std::string symbol = d && !d->SymbolID.empty() ? d->SymbolID
                                   : model                   ? model->GetImageID()
                                                             : std::string();
        step = 110;
        TOrbGraphicButton* nato = GUIButton(combiName("btnNATO", i), false);
        if (!nato) return;
        if (!symbol.empty()) nato->SetAllImages(symbol);
        step = 200;
        if (!model) return;
        const std::vector<const TAbiDef*> shown = GUIModelAbilitiesShown(*model, AbilitySlots);
        for (size_t k = 0; k < shown.size(); ++k) {
            // A null entry keeps its place, so the abilities after it stay in their own slots and
            // this one remains blank.
            if (!shown[k]) continue;
            TOrbImage* circle =
                GUIImage(combiAbilityName("imgNatoBack", i, static_cast<int32_t>(k)), false);
            TOrbImage* pic =
                GUIImage(combiAbilityName("imgNato", i, static_cast<int32_t>(k)), false);
            if (!circle || !pic) continue;
            circle->SetImage("abi_circle.png");
            // The tags carry the UID of the whole unit, the same for each plate.
            circle->Tag = u->UID;
            circle->ImageColor = shown[k]->Color;
            pic->SetImage(shown[k]->ImageID);
            pic->Tag = u->UID;
        }
    });
}
