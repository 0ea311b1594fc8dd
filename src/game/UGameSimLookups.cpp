// Where the game draws a region's stacks, the texts of refused structures,
// the look-ups from a display element to the game object it shows, the
// fog-of-war test and the order-of-battle text.
#include <algorithm>
#include <exception>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

// Gives the offset that centres a counter's picture on its point, or zero. It acts when the army
// shift is the sentinel, in which case GetCoo adds no shift, so a stack is never both shifted and
// centred. A picture of 40 by 30 gives -20 and -15.
void TGameSim::GetCounterCentring(int32_t kind, int32_t& dx, int32_t& dy) const {
    dx = dy = 0;
    const TSettings& s = Settings();
    if ((kind != 0 && kind != 2) || (s.Use3D ? s.ino3DArmyShiftX : s.ino2DArmyShiftX) != -999)
        return;
    const TSpriteSize& size = kind == 2 ? FleetSpriteSize : ArmySpriteSize;
    dx = -(size.Width / 2);
    dy = -(size.Height / 2);
}

// Finds the map position in stages: the region's reference point, then a display point picked by
// slot, then the shift of the drawing in use. Each early return leaves the position reached so
// far, which is 0, 0 for an unknown region.
void TGameSim::GetCoo(const TFaction* faction, int32_t regionUID, int32_t kind, int32_t& x,
                      int32_t& y) const {
    constexpr const char* where = "TGameSim.GetCoo";
    x = 0;
    y = 0;
    const TRegionDef* def = RegionDefs().At(regionUID);
    if (!def) {
        AddToLog({where, "Region not found", regionUID}, lsError, loPadFirst, MainChannel);
        return;
    }
    x = def->X;
    y = def->Y;
    try {
        // A saved game can lack the record: reported, and the game goes on
        // with the reference point.
        if (faction && !faction->Regions.Find(regionUID)) {
            AddToLog({where, "Region not found", regionUID}, lsError, loPadFirst, MainChannel);
            return;
        }
        const TSettings& s = Settings();
        const int32_t slot =
            GetIndicatorSlot(faction, regionUID, kind, FrontService().CurrentLever());
        const TListCoo& points = def->DisplayCoos;
        // This is -1 when the region has no display points; the tests against it below keep take
        // from reading an empty list.
        const int32_t last = points.Count() - 1;
        // Takes an index from 0 upward and holds it to the last point: index 7 among five points
        // gives point 4.
        const auto take = [&](int32_t index) {
            const TCoo* point = points.Get(std::min(index, last));
            x = point->X;
            y = point->Y;
        };
        // Indicators stand on their point as drawn: no stack shift.
        if (kind != 0 && kind != 2) {
            // Unlike a stack, an indicator whose slot lies past the list is not moved to the last
            // point but stays on the reference point.
            if (slot >= 0 && slot <= last) take(slot);
            return;
        }
        if (kind == 2 && def->IsMarket) {
            // A trade box lines its harbours up, one faction to a place; a
            // tenth faction and later share the last place.
            const int32_t uid = faction ? faction->GetUID() : -1;
            // Without a faction the UID is -1, which matches the first free slot and writes the
            // same -1 back: a place is found but not claimed.
            std::array<int32_t, 9>& slots = FleetSlotsOf(regionUID);
            // Starts one past the slots, so with nine other factions in place the index is 9,
            // which take holds to the last point when there are fewer than ten.
            int32_t place = static_cast<int32_t>(slots.size());
            // Slots fill from the front, so a faction meets its own slot before a free one and
            // keeps its place on later calls, as long as no earlier slot is freed.
            for (size_t i = 0; i < slots.size(); ++i)
                if (slots[i] == -1 || slots[i] == uid) {
                    slots[i] = uid;
                    place = static_cast<int32_t>(i);
                    break;
                }
            if (last >= 0) take(place);
            return;
        }
        if (slot == -1) {
            AddToLog({where, "Coordinate not found for region", regionUID, "Indic #", kind},
                     lsError, loPadFirst, MainChannel);
            return;
        }
        if (last >= 0) take(slot);
        // The sentinel -999 (centre the picture on the point) is read from
        // the army shift of the drawing in use: the 3D one defaults to it,
        // and adding it as a shift would put every stack far off its region.
        // The centring needs the picture's size, which only a window has:
        // the map applies it (GetCounterCentring), so the positions the
        // phases store are those of background hosting.
        const bool fleet = kind == 2;
        const int32_t armyShiftX = s.Use3D ? s.ino3DArmyShiftX : s.ino2DArmyShiftX;
        if (armyShiftX == -999) {
        } else if (fleet) {
            x += s.Use3D ? s.ino3DFleetShiftX : s.ino2DFleetShiftX;
            y += s.Use3D ? s.ino3DFleetShiftY : s.ino2DFleetShiftY;
        } else {
            x += armyShiftX;
            y += s.Use3D ? s.ino3DArmyShiftY : s.ino2DArmyShiftY;
        }
    } catch (const std::exception& e) {
        // The position keeps what was set before the failure, at least the reference point. The
        // line counts as an error only under FullDebug.
        AddToLog({where, "Exception caught, RgnUID", regionUID, e.what()},
                 Settings().FullDebug ? lsError : lsInfo, loPadFirst, MainChannel);
    }
}

std::string TGameSim::GetStrucRefusalText(int32_t code, bool maintain) {
    return Localize(GetStrucRefusalKey(code, maintain));
}

// The key names the reason and the variant: code 6 gives "strStrucLoyalty", or
// "strStrucLoyaltyMaintain" with maintain. A code outside the table gives "strStrucUnknown", which
// takes the same ending.
std::string TGameSim::GetStrucRefusalKey(int32_t code, bool maintain) {
    static const struct {
        int32_t Code;
        const char* Key;
    } keys[] = {
        {0, "strStrucCanBuild"},        {1, "strStrucForcePool"},
        {2, "strStrucOnWater"},         {3, "strStrucBlocked"},
        {4, "strStrucExclusive"},       {5, "strStrucMilControl"},
        {6, "strStrucLoyalty"},         {7, "strStrucEnemy"},
        {17, "strStrucSpecific"},       {18, "strStrucLocalPop"},
        {19, "strStrucResource"},       {20, "strStrucAdjWater"},
        {21, "strStrucDuplicate"},      {22, "strStrucTreaty"},
        {23, "strStrucDevHLevel"},      {24, "strStrucDevLLevel"},
        {25, "strStrucColLevel"},       {26, "strStrucIndustry"},
        {27, "strStrucTransport"},      {28, "stStrucLackAttribStc"},
        {29, "strStrucExclAttribStc"},  {30, "strStrucNotColonialRgn"},
        {31, "strStrucNotDisorgaRgn"},  {32, "strStrucMinAvgCP"},
        {33, "strStrucWrongColStatus"}, {34, "strStrucColCapital"},
        {35, "strStrucNoECC"},
    };
    std::string key = "strStrucUnknown";
    for (const auto& k : keys)
        if (k.Code == code) key = k.Key;
    if (maintain) key += "Maintain";
    return key;
}

// ---------------------------------------------------------------------------
// Display-element look-ups

namespace {

void logGmeFailure(const char* where, const char* what, const TGameMapElt& elt) {
    AddToLog({where, std::string(what) + ", (GME UID/EltType/Parent/Supar/BmpID):", elt.UID,
              elt.Tag, elt.Parent, elt.SuperParent, elt.BmpID},
             lsError, loPadFirst, MainChannel);
}

}  // namespace

// For a stack the element's Parent is the faction and its UID the group. The look-ups of this
// family go from the outermost owner inwards, so the log names the first link that is missing.
TGroup* TGameSim::GetGroupFromGME(const TGameMapElt& elt) const {
    constexpr const char* where = "TGameSim.GetGroupFromGME";
    TFaction* faction = Factions ? Factions->GetFactionByUID(elt.Parent, false) : nullptr;
    if (!faction) {
        logGmeFailure(where, "Faction not found", elt);
        return nullptr;
    }
    TGroup* group = faction->GetGroupByUID(elt.UID, true);
    if (!group) logGmeFailure(where, "Group definition not found", elt);
    return group;
}

// One level deeper than a group: SuperParent is the faction, Parent the group and UID the unit,
// which is looked for in that group alone.
TUnit* TGameSim::GetUnitFromGME(const TGameMapElt& elt) const {
    constexpr const char* where = "TGameSim.GetUnitFromGME";
    TFaction* faction = Factions ? Factions->GetFactionByUID(elt.SuperParent, false) : nullptr;
    if (!faction) {
        logGmeFailure(where, "Faction not found", elt);
        return nullptr;
    }
    TGroup* group = faction->GetGroupByUID(elt.Parent, true);
    if (!group) {
        logGmeFailure(where, "Group definition not found", elt);
        return nullptr;
    }
    TUnit* unit = group->GetUnitByUID(elt.UID, true);
    if (!unit) logGmeFailure(where, "Unit definition not found", elt);
    return unit;
}

TSubUnit* TGameSim::GetSubUnitFromGME(const TGameMapElt& elt) const {
    constexpr const char* where = "TGameSim.GetSubUnitFromGME";
    TFaction* faction = Factions ? Factions->GetFactionByUID(elt.SuperParent, false) : nullptr;
    if (!faction) {
        logGmeFailure(where, "Faction not found", elt);
        return nullptr;
    }
    // Parent is a unit here, not a group, so the unit is sought through the faction directly.
    TUnit* unit = faction->GetUnitByUID(elt.Parent, true);
    if (!unit) {
        logGmeFailure(where, "Unit definition not found", elt);
        return nullptr;
    }
    TSubUnit* element = unit->GetByUID(elt.UID, true);
    if (!element) logGmeFailure(where, "Sub-unit not found", elt);
    return element;
}

// UID is a model here and Parent a place in the list of unit definitions. The faction and the
// definition are only checked to exist; the model is found by its UID alone.
TModel* TGameSim::GetSubModelFromGME(const TGameMapElt& elt) const {
    // Logged under the element look-up, as the panel that shows both uses.
    constexpr const char* where = "TGameSim.GetSubUnitFromGME";
    TFaction* faction = Factions ? Factions->GetFactionByUID(elt.SuperParent, false) : nullptr;
    if (!faction) {
        logGmeFailure(where, "Faction not found", elt);
        return nullptr;
    }
    const TListUnitDefs* defs = GameDB().UnitDefs.get();
    if (!defs || elt.Parent < 0 || elt.Parent >= defs->Count() || !defs->Get(elt.Parent)) {
        logGmeFailure(where, "Unit definition not found", elt);
        return nullptr;
    }
    TModel* model = GameDB().Models ? GameDB().Models->Find(elt.UID) : nullptr;
    if (!model) logGmeFailure(where, "Model not found", elt);
    return model;
}

TStructure* TGameSim::GetStrucFromGME(const TGameMapElt& elt) const {
    constexpr const char* where = "TGameSim.GetStrucFromGME";
    TFaction* faction = Factions ? Factions->GetFactionByUID(elt.SuperParent, false) : nullptr;
    if (!faction) {
        logGmeFailure(where, "Faction not found", elt);
        return nullptr;
    }
    // The region is confirmed in the definitions before its record is asked for. An unknown region
    // and a structure absent from it end in the same log line.
    const TRegionCmn* record =
        RegionCmns && RegionDefs().At(elt.Parent) ? RegionCmns->Get(elt.Parent) : nullptr;
    if (record)
        for (TStructure* s : record->Structures)
            if (s && s->UID == elt.UID) return s;
    logGmeFailure(where, "Structure definition not found", elt);
    return nullptr;
}

// ---------------------------------------------------------------------------
// Fog of war

bool TGameSim::IsRegionFogged(int32_t regionUID) {
    const TSettings& s = Settings();
    // This test comes first, so that with fog switched off or in the editor the whole map shows,
    // even without a player's faction or a region record.
    if (!s.FoWActivated || s.EditorMode) return false;
    if (!PlayerFaction) return true;
    TRegionCmn* record =
        RegionCmns && RegionDefs().At(regionUID) ? RegionCmns->Get(regionUID) : nullptr;
    // A region the map does not know is never shown.
    if (!record) return true;
    // Tested before the stored answer, so block state 2 hides a region whatever FogState holds,
    // and leaves FogState untouched.
    if (record->BlockState == 2) return true;
    // FogState stores the answer: -1 not yet worked out, 0 visible, 1 fogged. It is worked out
    // once for the player's faction and holds until something sets it back to -1, so a change of
    // detection or of player shows only after that.
    if (record->FogState == -1) {
        const int32_t domain = RegionDefs().IsLand(regionUID) ? 0 : 2;
        record->FogState =
            RegionCmns->GetDetectionLevel(regionUID, PlayerFaction, domain) == 0 ? 1 : 0;
    }
    return record->FogState == 1;
}

// ---------------------------------------------------------------------------
// Order-of-battle text

namespace {

// Men, horses, guns, vehicles, armoured vehicles, planes, ships.
using TTOECounts = std::array<int32_t, 7>;
// These index TTOECounts. The label keys, the pictures and each list of counts built from a unit,
// a model or an element follow the same order, so a change in one needs the others changed.
enum { toeMen, toeHorses, toeGuns, toeVehicles, toeArmors, toePlanes, toeShips };

constexpr std::array<const char*, 7> toeLabelKeys{
    "strMen", "strHorses", "strGuns", "strVehicles", "strArmors", "strPlanes", "strShips"};
constexpr std::array<const char*, 7> toePictures{
    "Soldier_Silhouette.png", "Horse_Silhouette.png", "Gun_Silhouette.png",
    "Truck_Silhouette.png",   "Armor_Silhouette.png", "Airplane_Silhouette.png",
    "Ship_Silhouette.png"};

TTOECounts unitCounts(const TUnit& u) {
    return {u.GetMenCount(),   u.GetHorseCount(), u.GetGunCount(), u.GetTruckCount(),
            u.GetArmorCount(), u.GetPlaneCount(), u.GetShipCount()};
}

// The order of the counts after the men: guns lead horses in the later
// years, when guns outnumber horses in any army.
std::array<int, 6> toeOrder(bool gunsFirst) {
    if (gunsFirst) return {toeGuns, toeHorses, toeVehicles, toeArmors, toePlanes, toeShips};
    return {toeHorses, toeGuns, toeVehicles, toeArmors, toePlanes, toeShips};
}

// Steps 1 and 2: counts, each with its full strength when given, and
// labels made of a blank and the localised text.
std::string toeShort(const TTOECounts& counts, const TTOECounts* full, bool labels) {
    auto label = [&](int k) { return labels ? " " + Localize(toeLabelKeys[k]) : std::string(); };
    auto count = [&](int k) {
        std::string t = std::to_string(counts[k]);
        if (full) t += "/" + std::to_string((*full)[k]);
        return t;
    };
    // With full given, 800 men of 1000, no horses of 50 and 4 guns of 6 give "800/1000" and then
    // "4/6": a kind with none left is dropped, even if its full strength is not 0.
    std::string text = count(toeMen) + label(toeMen);
    for (int k : toeOrder(false))
        if (counts[k] > 0) text += ", " + count(k) + label(k);
    return text;
}

// Steps 4 and 5: the older windows' line of a unit or a stack.
std::string toeLong(const TTOECounts& counts, bool gunsFirst, bool labels) {
    auto label = [&](int k) { return labels ? Localize(toeLabelKeys[k]) : std::string(); };
    // Without labels 800 men and 4 guns read "800 / 4 ": the blank after each number stays, which
    // is why that separator begins with the stroke.
    std::string text = std::to_string(counts[toeMen]) + " " + label(toeMen);
    for (int k : toeOrder(gunsFirst))
        if (counts[k] > 0)
            text += (labels ? ", " : "/ ") + std::to_string(counts[k]) + " " + label(k);
    return text;
}

}  // namespace

// Picks the form by the type the variant holds. A null pointer passes none of the tests and ends
// in the error branch with the text empty. The full flag has an effect for a TSubUnit alone.
void TGameSim::GetTOEFormatedString(const TTOEObject& object, bool full, std::string& text,
                                    bool labels) const {
    text.clear();
    // True from 1900 on. It decides the order of guns and horses for stacks and for units in the
    // new windows; the other forms put horses first.
    const bool laterYears = StrToIntSafe(TurnYear(Turn), true, 0) > 1899;
    if (const auto* e = std::get_if<const TSubUnit*>(&object); e && *e) {
        const TSubUnit& el = **e;
        const TTOECounts counts{el.GetMenCount(),   el.GetHorseCount(), el.GetGunCount(),
                                el.GetTruckCount(), el.GetArmorCount(), el.GetPlaneCount(),
                                el.GetShipCount()};
        // Starts at zeros, so an element without a model shows its men as 800/0 when full is asked
        // for.
        TTOECounts strength{};
        if (const TModel* m = el.GetModel())
            strength = {m->GetMen(),      m->GetHorses(), m->GetGuns(), m->GetVehicles(),
                        m->GetArmoured(), m->GetPlanes(), m->GetShips()};
        text = toeShort(counts, full ? &strength : nullptr, labels);
    } else if (const auto* m = std::get_if<const TModel*>(&object); m && *m) {
        const TModel& mo = **m;
        text = toeShort({mo.GetMen(), mo.GetHorses(), mo.GetGuns(), mo.GetVehicles(),
                         mo.GetArmoured(), mo.GetPlanes(), mo.GetShips()},
                        nullptr, labels);
    } else if (const auto* u = std::get_if<const TUnit*>(&object); u && *u) {
        const TTOECounts counts = unitCounts(**u);
        if (Settings().inoUseNewWindowsCW) {
            auto picture = [&](int k) {
                return labels ? std::string("@image=") + toePictures[k] + "@ " : std::string();
            };
            // With labels, 4 guns read "4@image=Gun_Silhouette.png@ ": the picture's markup stands
            // in for the word.
            text = std::to_string(counts[toeMen]) + picture(toeMen);
            for (int k : toeOrder(laterYears))
                if (counts[k] > 0) text += " " + std::to_string(counts[k]) + picture(k);
        } else {
            text = toeLong(counts, false, labels);
        }
    } else if (const auto* g = std::get_if<const TGroup*>(&object); g && *g) {
        // Starts from zeros and sums each kind over the units, passing over empty places. An empty
        // stack still gives a line, with 0 men.
        TTOECounts counts{};
        for (int32_t i = 0; i < (*g)->Count(); ++i)
            if (const TUnit* unit = (*g)->Get(i)) {
                const TTOECounts c = unitCounts(*unit);
                for (size_t k = 0; k < counts.size(); ++k)
                    counts[k] = SaturatingAdd(counts[k], c[k]);
            }
        text = toeLong(counts, laterYears, labels);
    } else {
        // Reached only by a caller's mistake; the text stays empty and the
        // game goes on.
        AddToLog({"TGameSim.GetTOEFormatedString", "Wrong object used"}, lsError, loPadFirst,
                 MainChannel);
    }
}
