// The active map hazards of a game: each entry places a hazard definition
// (UMapAleaDef) on an area of the map. The game object owns the list and
// saves it with the game as one line of text. Event scripts add and remove
// entries; once a turn the host decides which entries are active and where,
// and applies them to the regions of their areas; a group that has moved
// meets the active entries of its new region alone.
//
// Applying a hazard to a region (ApplyEffects) rolls for every group of the
// region and strikes the elements of the groups it hits: cohesion, hits and
// supply losses, fixing in place, messages, the hazard's script and the
// clean-up of destroyed units and emptied groups.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/UGlobClasses.h"

class TGameSim;
class TGroup;
class TFaction;
class TMapAleaDef;
class TMapAleas;
class TModelAttributeMemo;

class TMapAlea : public TUIDObject {
public:
    // Name is the definition's, copied when the type is known.
    TMapAlea(TMapAleas* owner, bool active, int32_t areaUID, int32_t typeUID);

    TMapAleas* Owner = nullptr;  // not owned: gives access to the game
    int32_t TypeUID = -1;        // the definition's UID; -1 not set
    bool Active = false;         // active in the current turn
    // The area where it acts; -1 not set; another negative value: every
    // region of the map.
    int32_t AreaUID = -1;
    // Regions of the area in which the hazard is switched off.
    TIntList DisabledRegions;

    // The definition of TypeUID in the game's hazard definitions; nullptr,
    // logged, when there is none.
    TMapAleaDef* GetDef() const;
    // The faction the definition acts for; nullptr when it names none or
    // no faction has that tag.
    TFaction* GetOwnFaction() const;
    void SetActive(bool active) { Active = active; }
    bool IsActiveIn(int32_t regionUID) const;
    void SetActiveIn(int32_t regionUID, bool active);

    // Ten fields each followed by "|": area, type, active, the switched-off
    // regions each followed by a blank (or "NULL"), six placeholder words.
    // Empty (and logged) while the area or the type is not set.
    std::string Serialize() const;
    // Reads such a text; false, logged, when it does not hold ten fields or
    // names a hazard type that is not defined.
    bool UnSerialize(const std::string& text);

    // Applies the hazard to one region, or with -1 to every region of its
    // area; with a group, to that group alone.
    void ApplyEffects(int32_t regionUID, TGroup* group);

private:
    TGameSim* game() const;
    // The hazard's attribute values by model, kept over one pass.
    void ApplyEffectsSingle(int32_t regionUID, TGroup* group, TModelAttributeMemo& elementAttr,
                            TModelAttributeMemo& protectAttr);
};

class TMapAleas : public TUIDObjectList {
public:
    // The owning game object (not owned). A list without one logs that its
    // owner is not the game object and works all the same.
    explicit TMapAleas(TGameSim* owner);

    TGameSim* Sim = nullptr;

    int32_t Add(std::unique_ptr<TMapAlea> entry) { return TUIDObjectList::Add(std::move(entry)); }
    // The entry at index; outside the list the critical range message and
    // the first entry (nullptr when empty).
    TMapAlea* Get(int32_t index) const;
    bool Exists(int32_t areaUID, int32_t typeUID) const;
    // The first entry with that area and type, nullptr when none.
    TMapAlea* Find(int32_t areaUID, int32_t typeUID) const;
    // Frees the entry with that area and type; false when there is none.
    bool Remove(int32_t areaUID, int32_t typeUID);

    // The entries' texts each followed by "\xA7"; "NULL" for an empty list.
    std::string Serialize() const;
    // Replaces the entries by those of such a text; entries that do not
    // read are dropped (each logged).
    void UnSerialize(const std::string& text);
};
