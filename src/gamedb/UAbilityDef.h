// Ability definitions: the special capacities that unit models carry (a
// battle bonus, an effect on the group, the leader or the whole theater,
// the spawning of units ...): kind, level, growth with experience, uses,
// on whom it acts, family, up to 32 numeric, 8 text and 8 list parameters,
// picture and colour. Also the holders of an ability on a unit model
// (TAbiModel) and on one sub-unit (TAbiSubU).
//
// The one ability list of the process is created at start-up, before the
// structures and unit models, and lives until the program ends:
// AbiDefs().
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/UGlobClasses.h"
#include "foundation/UPools.h"
#include "gamedb/UDefList.h"

inline constexpr int32_t AbiParamCount = 32;      // 0..29 ParamN, 30 Effectivity, 31 Area
inline constexpr int32_t AbiStrParamCount = 8;    // 0..6 from files, 7 never filled
inline constexpr int32_t AbiListParamCount = 8;   // 0..6 from files, 7 stays empty
inline constexpr int32_t AbiFileParamCount = 31;  // Param0 .. Param30
inline constexpr int32_t AbiFileStrParamCount = 7;
inline constexpr int32_t AbiFamilyCount = 100;
inline constexpr int32_t AbiEffectivityParam = 30;
inline constexpr int32_t AbiAreaParam = 31;
// Area values that mean "everywhere".
inline constexpr int32_t AbiAreaAnywhere = -1;
inline constexpr int32_t AbiAreaUnset = -999;

// On whom an ability acts.
enum TAbiAppliance : int32_t {
    apSelf = 0,
    apUnit = 1,
    apGroup = 2,
    apLeader = 3,
    apAllTheaterIfCIC = 5,  // from GetAppliance only
    apStackIfGHQ = 6,
    apStackIfHQ = 7,
};
// Asked of an element's abilities: every appliance.
inline constexpr int32_t AbiAnyAppliance = -1;

class TAbiDef : public TUIDObject {
public:
    TAbiDef();

    std::array<int32_t, AbiParamCount> Params{};
    std::array<std::string, AbiStrParamCount> StrParams;
    std::array<TIntList, AbiListParamCount> ListParams;
    std::string ImageID;
    int32_t Appliance = apSelf;
    int32_t Family = 0;
    int32_t Level = 1;
    int32_t ProgRate = 0;
    int32_t MaxUse = 0;
    uint32_t Color = 0xFFFFFFFFu;  // opaque white

    // "UNIT" 1, "GROUP" 2, "LEADER" 3 (without regard to case); any other
    // text 0.
    static int32_t ApplianceFromText(const std::string& text);

    // True for an empty list, else at the first entry that is -999 or the
    // value.
    bool MatchesListParam0(int32_t value) const;
    // True for an empty list or one holding the value.
    bool MatchesListParam1(int32_t value) const;
    bool MatchesListParam2(int32_t value) const;
    bool MatchesListParam3(int32_t value) const;
    // True when the ability works in the region: everywhere for Area -1 or
    // -999, else when the area lists the region.
    bool MatchesArea(int32_t regionUID) const;

    bool HasStrParam0() const { return !StrParams[0].empty(); }
    const std::string& GetStrParam0() const { return StrParams[0]; }
    bool HasStrParam6() const { return !StrParams[6].empty(); }
    const std::string& GetStrParam6() const { return StrParams[6]; }
    bool HasStrParam7() const { return !StrParams[7].empty(); }

    // 5 for kind 23; for kind 19, 5, 6 or 7 by parameters 2, 4 and 5; else
    // the stored appliance.
    int32_t GetAppliance() const;
    // The parameter at the index clamped into 0..31.
    int32_t GetParam(int32_t index) const;
    int32_t GetParam0() const { return Params[0]; }
};

// One ability of a unit model: the model's own level, uses and rate.
class TAbiModel {
public:
    virtual ~TAbiModel() = default;

    int32_t AbilityUID = -1;
    const TAbiDef* Definition = nullptr;  // not owned
    int32_t Level = 0;
    int32_t MaxUse = 0;
    int32_t ProgRate = 0;

    void Assign(const TAbiModel& source);
};

// One ability of one sub-unit, made from its model's ability.
class TAbiSubU : public TAbiModel {
public:
    // Drawn from the pools of the faction being read or built (see
    // TPoolScope) with the element that holds it: an element read makes
    // one holder for each ability of its model.
    static void* operator new(size_t size) { return TPoolSet::Allocate(size, alignof(TAbiSubU)); }
    static void operator delete(void* p) noexcept { TPoolSet::Free(p, alignof(TAbiSubU)); }

    std::string Name;
    const TAbiModel* ModelAbility = nullptr;  // not owned
    int32_t Counter = 0;
    int32_t EffectiveLevel = 0;
    int32_t EffectiveMaxUse = 0;
};

class TAbiDefs : public TDefList<TAbiDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "abi",
        .LoadTag = "TAbiDefs.Create",
        .BadUIDMessage = "Ability UID is not a numeric in file",
        .Pattern = TDefPattern::Early,
        .LoadedText = " Abilities loaded, out of ",
        .FilesText = " abilities files.",
        .CheckNumbering = false,
    };

    // An empty list (no ability loaded yet).
    TAbiDefs() : TDefList(Rules) {}
    // Loads every ability file of the folder and its sub-folders.
    explicit TAbiDefs(const std::string& folder);

    // The definition of a UID; none, with a critical line, when the UID is
    // outside the list ("too high", "too low") or the definition at that
    // position has another UID (a gap in the numbering).
    TAbiDef* Get(int32_t uid) const;

    // Scratch table for picking one ability per family: holders not owned.
    std::array<TAbiSubU*, AbiFamilyCount> Families{};
    void ClearFamilies() { Families.fill(nullptr); }
    // The holder of a family 0..99; none (logged) for any other index.
    TAbiSubU* GetFamily(int32_t index) const;
    // Stores the holder of a family 0..99; nothing (logged) for any other.
    void SetFamily(int32_t index, TAbiSubU* holder);

private:
    bool readAbility(TAbiDef& def, const TDefFile& file) const;
};

// The process-wide ability list: empty until CreateAbiDefs.
TAbiDefs& AbiDefs();
// Loads the list from the folder, replacing the one held.
TAbiDefs& CreateAbiDefs(const std::string& folder);
