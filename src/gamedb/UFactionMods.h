// Faction modifier sets: named bundles of faction modifiers (a modifier
// index 0..268 and a value), optionally limited to a scope of model
// families, structure families or merchandises. Rulers, research, faction
// attributes and event scripts add and remove sets by UID; the faction
// recomputes its modifiers from the sets it holds; the windows show a set's
// description.
//
// The game object creates the list, passing itself as owner, and frees it
// with itself.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/UGlobClasses.h"
#include "gamedb/UDefList.h"

class TGameSim;

inline constexpr int32_t FMMaxIndex = 268;
// The modifier index whose set is described by its own text alone.
inline constexpr int32_t FMTextOnlyIndex = 268;

// Scope kinds (TFactionMod::Kind).
enum TFMScopeKind : int32_t {
    fmsMilitary = 0,    // model family codes
    fmsIndustrial = 1,  // structure family codes
    fmsCommercial = 2,  // merchandise positions
};

// Scope values standing for a group of model families.
inline constexpr int32_t FMScopeAllLand = 10000;
inline constexpr int32_t FMScopeAllNaval = 11000;
inline constexpr int32_t FMScopeAllAir = 12000;

// Whether the modifier of that index can be limited by a scope; false for
// 0 and for any index outside 1..268.
bool FMScopeSupport(int32_t index);
// Appends the families of a scope group value, or the value itself.
void AddScopeItem(TIntList& scope, int32_t value);

class TFactionMod : public TUIDObject {
public:
    // UID -1, scope kind -1 (none).
    TFactionMod();

    // Kind (inherited): the scope kind; Text (inherited): the description.
    std::string ImageSmall;
    std::string ImageMedium;
    std::string DisplayKind;
    std::string Attributes;
    TIntList Scope;
    // Modifier index -> value, in file order; duplicates kept.
    TDoubleList Modifiers;

    // The text the windows show: name, effects header, one line per
    // modifier with its value and scope ("\xA7" breaks lines).
    std::string GetDescription() const;
};

class TFactionMods : public TDefList<TFactionMod> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "fmd",
        .LoadTag = "TFactionMods.LoadFromFile",
        .DiscrepancyMessage =
            "Faction Modifiers definitions structure has some discrepancies, make sure that 1 - "
            "the UID are numbered in sequence, 2 - Start from zero",
        .GetTag = "TFactionMods.Get",
        .RangeMessage = "TFactionMods Index out of range (Index/MaxIndex):",
    };

    // Logs an owner that is no game object (and goes on), loads the
    // module's modifier sets folder, sets the title.
    explicit TFactionMods(TGameSim* owner);
    // The same on another folder.
    TFactionMods(TGameSim* owner, const std::string& folder);

    std::string Title;

    void LoadFromFile(const std::string& folder);

private:
    bool readSet(TFactionMod& set, const TDefFile& file) const;
};
