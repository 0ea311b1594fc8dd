// Rulers: the head of state and the holders of the other positions of a
// faction, each bound to a ruler definition. The list sums their
// Imperialism, Diplomacy and Administration for the diplomacy model, and
// the head of state brings the faction modifiers of its definition.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"

class TFaction;
class TGameSim;
class TRulerDef;
class TRulerList;

class TRulerItem : public TUIDObject {
public:
    explicit TRulerItem(TRulerList* owner);

    TRulerList* Owner;
    int32_t Imperialism = 0;
    int32_t Diplomacy = 0;
    int32_t Administration = 0;
    // The position held; 0 the head of state, 1 the cabinet.
    int32_t Position = -1;

    // Binds the item to the ruler definition of that UID. A UID that names
    // no definition is refused (logged) and leaves the item as it was.
    bool AssignRulerDef(int32_t uid);
    const TRulerDef* GetDefinition() const;
    void SetImperialism(int32_t value);
    void SetDiplomacy(int32_t value);
    void SetAdministration(int32_t value);
    // "[RISingle]" seven fields "[RISingle][RIAttrib][RIAttrib]"; an empty
    // name becomes "RI" and "&" in the name "+" (in the item too).
    std::string Serialize();
    bool UnSerialize(const std::string& record);
};

class TRulerList {
public:
    explicit TRulerList(TFaction* faction = nullptr) : Faction(faction) {}
    TRulerList(const TRulerList&) = delete;
    TRulerList& operator=(const TRulerList&) = delete;

    TFaction* Faction;
    std::string Label = "Faction Ruler Items";

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    int32_t Add(std::unique_ptr<TRulerItem> item);
    // Out of range: logged, then the first item (nullptr for an empty list).
    TRulerItem* Get(int32_t index) const;
    TRulerItem* GetByUID(int32_t uid) const;
    bool HasRuler(int32_t uid) const { return GetByUID(uid) != nullptr; }
    TRulerItem* GetByPosition(int32_t position) const;
    void Clear() { items_.clear(); }
    // Puts ruler `uid` in `position`; with removeOld the holder of the
    // position goes first (with its modifier sets), with apply a new head
    // of state brings its own. The new item, nullptr when the UID names no
    // ruler.
    TRulerItem* SetRuler(int32_t uid, int32_t position, bool removeOld, bool apply);

    int32_t GetImperialism() const;
    int32_t GetDiplomacy() const;
    int32_t GetAdministration() const;

    TGameSim* GetGameSim(bool quiet) const;

    std::string Serialize();
    // Reads every "&" record; a record that does not read is skipped on its
    // own (logged). True when every record read.
    bool UnSerialize(const std::string& text);

private:
    int32_t sumClamped(int32_t TRulerItem::*field) const;
    std::vector<std::unique_ptr<TRulerItem>> items_;
};
