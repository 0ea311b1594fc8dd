// What the model detail's two forms share: the language test, the leader
// kind, the element's place in its unit, the equipment kinds with their
// counts, the abilities shown with their hints, and the portrait hint.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TAbiDef;
class TFactionDef;
class TModel;
class TSubUnit;

namespace modeldetail {

// Ability slots of both forms; the last one is never filled.
inline constexpr int32_t MaxAbilitySlot = 15;
// The ability kind that only hides others: never shown.
inline constexpr int32_t HidingAbilityKind = 21;

// "Language" 4 or 6: elements are named by their model.
bool NativeNamesOff();
// "strLandAndNav", "strIsNavLdr" or "strIsLandLdr" for the model.
const char* LeaderKindKey(const TModel& model);
// The element's place in its unit from 1, "/" and the unit's element count.
std::string PositionText(const TSubUnit& element);
// Guns come before horses after 1899 (the current turn's year).
bool GunsBeforeHorses();
// The weight, or the localised "strNotTransportable" for -999.
std::string WeightText(int32_t weight);
// A leader's dates set by its model file (not the defaults).
bool HasDateIn(const TModel& model);
bool HasDateOut(const TModel& model);

// One kind of equipment: its silhouette, its text key and its counts (an
// element's current and full counts; a model's count twice).
struct TEquipment {
    const char* Silhouette;
    const char* Key;
    int32_t Current, Full;
};
// The seven kinds: men, guns, horses (horses before guns unless
// gunsFirst), planes, armoured vehicles, ships, vehicles.
std::vector<TEquipment> EquipmentKinds(const TSubUnit* element, const TModel& model,
                                       bool gunsFirst);

// An ability as the forms show it.
struct TAbilityShown {
    const TAbiDef* Definition;
    std::string Hint;
};
// The element's (or model's) abilities in list order without the hiding
// kind, at most MaxAbilitySlot - 1.
std::vector<TAbilityShown> ShownAbilities(const TSubUnit* element, const TModel& model);

// The model's "Text", with "FullDebug" followed by " #" and its UID.
std::string ModelHint(const TModel& model);
// The player's faction's definition; nil without one.
const TFactionDef* PlayerFactionDef();
// The tabbed form's portrait slots (47, 48, 49, 588, 589, 630, 631).
void ComboPortraits(const TSubUnit* element, const TModel& model);

}  // namespace modeldetail
