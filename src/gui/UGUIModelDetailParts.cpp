/*
 * Turns a model, or an element of a unit with its model, into what the detail forms display: text
 * keys, counts, hints and portrait slots. Most functions only read game state and return a value,
 * so they can be called in any order; ComboPortraits instead writes its result into the shared
 * data set. Where a function takes both an element and a model, a null element means that the bare
 * model is shown, and its own figures stand in for the live ones.
 */
#include "gui/UGUIModelDetailParts.h"

#include <charconv>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "widgets/UOrbDataSet.h"

namespace modeldetail {

namespace {

constexpr const char* mdNothing = "NothingBitmap.bmp";
// The widest portrait the small frame holds.
constexpr int32_t mdSmallPortraitWidth = 161;

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty: an empty string matches at any
// position and the loop would never end.
std::string mdReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

bool NativeNamesOff() {
    const int32_t language = Settings().Language;
    return language == 4 || language == 6;
}

// A model with neither flag set falls through to the land key, so the result is never null.
const char* LeaderKindKey(const TModel& model) {
    if (model.LandLeader && model.NavalLeader) return "strLandAndNav";
    return model.NavalLeader ? "strIsNavLdr" : "strIsLandLdr";
}

// The index counts from 0 and is shown from 1: index 2 in a unit of 18 gives "3/18". An element
// without a unit gives "0/0", because -1 + 1 is 0.
std::string PositionText(const TSubUnit& element) {
    const TUnit* unit = element.GetUnit();
    const int32_t at = unit ? unit->IndexOfSubUnit(&element) : -1;
    return std::to_string(at + 1) + "/" + std::to_string(unit ? unit->Count() : 0);
}

// Without a running game the answer is true. A year text that does not start with a number leaves
// the value at 0, which gives false. 1899 still puts horses first, 1900 puts guns first.
bool GunsBeforeHorses() {
    const TGameSim* sim = GameSim();
    if (!sim) return true;
    const std::string year = TurnYear(sim->Turn);
    int32_t value = 0;
    std::from_chars(year.data(), year.data() + year.size(), value);
    return value > 1899;
}

std::string WeightText(int32_t weight) {
    return weight == -999 ? Localize("strNotTransportable") : std::to_string(weight);
}

// The default is read from a freshly built TModel, so this test follows a change of the default. A
// date that happens to equal the default counts as not set.
bool HasDateIn(const TModel& model) {
    return !model.DateIn.empty() && model.DateIn != TModel().DateIn;
}

bool HasDateOut(const TModel& model) {
    return !model.DateOut.empty() && model.DateOut != TModel().DateOut;
}

std::vector<TEquipment> EquipmentKinds(const TSubUnit* e, const TModel& m, bool gunsFirst) {
    // An element gets its current and full counts; a bare model has no losses, so its one count
    // fills both. With 100 men per hit and 10 hits a model yields 1000 and 1000.
    const auto kind = [&](const char* picture, const char* key, int32_t current, int32_t full,
                          int32_t model) -> TEquipment {
        return e ? TEquipment{picture, key, current, full} : TEquipment{picture, key, model, model};
    };
    // Ships are counted the other way round from the other kinds, as hits per ship and not ships
    // per hit. The division drops the remainder, so 10 hits at 4 per ship give 2, and the test
    // avoids a division by zero.
    const int32_t ships = m.HitsPerShip > 0 ? m.Hits / m.HitsPerShip : 0;
    TEquipment guns = kind("Gun_Silhouette.png", "strGuns", e ? e->GetGunCount() : 0, m.GetGuns(),
                           m.GunsPerHit * m.Hits);
    TEquipment horses = kind("Horse_Silhouette.png", "strHorses", e ? e->GetHorseCount() : 0,
                             m.GetHorses(), m.HorsesPerHit * m.Hits);
    return {
        kind("Soldier_Silhouette.png", "strMen", e ? e->GetMenCount() : 0, m.GetMen(),
             m.MenPerHit * m.Hits),
        gunsFirst ? guns : horses,
        gunsFirst ? horses : guns,
        kind("Airplane_Silhouette.png", "strPlanes", e ? e->GetPlaneCount() : 0, m.GetPlanes(),
             m.PlanesPerHit * m.Hits),
        kind("Armor_Silhouette.png", "strArmors", e ? e->GetArmorCount() : 0, m.GetArmoured(),
             m.ArmouredPerHit * m.Hits),
        kind("Ship_Silhouette.png", "strShips", e ? e->GetShipCount() : 0, m.GetShips(), ships),
        kind("Truck_Silhouette.png", "strVehicles", e ? e->GetTruckCount() : 0, m.GetVehicles(),
             m.VehiclesPerHit * m.Hits),
    };
}

std::vector<TAbilityShown> ShownAbilities(const TSubUnit* e, const TModel& m) {
    std::vector<TAbilityShown> shown;
    const auto add = [&](const TAbiModel* entry) {
        const TAbiDef* def = entry ? entry->Definition : nullptr;
        // The size is tested before adding, so the list stops at 14 entries with MaxAbilitySlot at
        // 15. Skipped entries take no place, and later ones move up.
        if (!def || def->Kind == HidingAbilityKind || shown.size() >= MaxAbilitySlot - 1) return;
        std::string hint = def->Name;
        // Level 1 is left unsaid; another level follows the name in brackets, so level 3 ends in
        // "3)". The byte A7 separates the name, the text and the appliance line within the hint.
        if (entry->Level == 1)
            hint += "\xA7" + def->Text;
        else
            hint +=
                "  (" + Localize("strLevel") + std::to_string(entry->Level) + ")\xA7" + def->Text;
        hint += "\xA7" + ApplianceToText(def->GetAppliance());
        shown.push_back({def, std::move(hint)});
    };
    if (e)
        for (const auto& a : e->Abilities) add(a.get());
    else
        for (const auto& a : m.Abilities) add(a.get());
    return shown;
}

std::string ModelHint(const TModel& model) {
    return Settings().FullDebug ? model.Text + " #" + std::to_string(model.UID) : model.Text;
}

const TFactionDef* PlayerFactionDef() {
    const TGameSim* sim = GameSim();
    return sim && sim->PlayerFaction ? sim->PlayerFaction->GetDefinition() : nullptr;
}

void ComboPortraits(const TSubUnit* e, const TModel& m) {
    TOrbDataSet& slots = DataSet();
    for (int32_t s : {47, 48, 49}) slots.Set(s, "");
    const std::string portrait = m.GetPortrait();
    // The parameters follow the order of the calls below, not the slot numbers: three portrait
    // places, the large portrait, then the three backgrounds. Each call fills all seven slots, so
    // nothing remains from the model shown before.
    const auto set = [&](const std::string& s49, const std::string& s47, const std::string& s48,
                         const std::string& s631, const std::string& s588, const std::string& s589,
                         const std::string& s630) {
        slots.Set(49, s49);
        slots.Set(47, s47);
        slots.Set(48, s48);
        slots.Set(631, s631);
        slots.Set(588, s588);
        slots.Set(589, s589);
        slots.Set(630, s630);
    };
    const TUnit* unit = e ? e->GetUnit() : nullptr;
    const TUnitDef* type = unit ? unit->GetUnitDef() : nullptr;
    // The order of the tests matters: a leader keeps the leader's place even inside a
    // double-length unit, and the width counts only when neither case applies. A portrait 161 wide
    // still goes to slot 47, one of 162 goes to slot 631.
    if (m.IsLeader())
        set(mdReplaceAll(portrait, "Unit", "mdl"), mdNothing, mdNothing, mdNothing, mdNothing,
            mdNothing, mdNothing);
    else if (type && type->DoubleLength)
        set(mdNothing, mdNothing, portrait, mdNothing, mdNothing, "mdl_NavalBack.png", mdNothing);
    else if (GetImageWidth(portrait) > mdSmallPortraitWidth)
        set(mdNothing, mdNothing, mdNothing, portrait, mdNothing, mdNothing,
            "mdl_LargeUnitBack.png");
    else
        set(mdNothing, portrait, mdNothing, mdNothing, "mdl_SoldierBack.png", mdNothing, mdNothing);
}

}  // namespace modeldetail
