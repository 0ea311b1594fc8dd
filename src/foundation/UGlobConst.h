// Fixed tables many units share: combat range names, model family codes and
// their replacement groupings, move types and passability classes, and the
// characters that text-edit dialogs accept.
#pragma once

#include <cstdint>

// Combat ranges 0..3; per-range keys of unit models are formed from them.
inline constexpr int RangeCount = 4;
inline constexpr const char* RangeNames[RangeCount] = {"Close", "Short", "Medium", "Long"};

// The model family codes in display order (0 the leader, 11 the GHQ element,
// 12 the HQ element; then land, naval and air families).
inline constexpr int FamilyCodeCount = 52;
inline constexpr int32_t FamilyCodes[FamilyCodeCount] = {
    0,  11, 12, 21,  22, 23,  31,  32,  33,  34,  41,  42,  51,  54,  55,  56, 57, 52,
    53, 61, 62, 63,  64, 65,  66,  71,  72,  73,  74,  75,  76,  91,  98,  92, 93, 94,
    96, 97, 99, 100, 95, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121};

// Families that share one replacement pool, kept under the group's code.
struct TFamilyGroupDef {
    int32_t Code;
    int Count;
    int32_t Families[9];
};
inline constexpr int FamilyGroupCount = 5;
inline constexpr TFamilyGroupDef FamilyGroups[FamilyGroupCount] = {
    {193, 6, {22, 23, 32, 33, 34, 42}},
    {194, 6, {54, 55, 56, 57, 52, 53}},
    {195, 5, {62, 63, 64, 65, 66}},
    {196, 9, {0, 11, 12, 71, 72, 73, 74, 75, 76}},
    {197, 9, {92, 93, 94, 95, 96, 97, 98, 99, 100}},
};

// Move types: the index into a terrain's day costs, named as the key that
// sets it in a weather record.
inline constexpr int32_t MoveTypeCount = 14;
enum TMoveType : int32_t {
    Ranger = 0,
    LitFoot = 1,
    MedFoot = 2,
    HvyFoot = 3,
    MedHorse = 4,
    HvyHorse = 5,
    Wheeled = 6,
    Ocean = 7,
    Shallow = 8,
    AllWater = 9,
    Coastal = 10,
    LitHorse = 11,
    Tracked = 12,
    RailRoad = 13,
};

// Passability classes of the move types and the keys of their names.
inline constexpr int PassabilityCount = 4;
inline constexpr int32_t PassNimble = 0, PassAverage = 1, PassPoor = 2, PassShip = 3;
inline constexpr const char* PassabilityKeys[PassabilityCount] = {"strPassNimble", "strPassAverage",
                                                                  "strPassPoor", "strPassShip"};
// Passability class by move type.
inline constexpr int32_t MoveTypePassability[MoveTypeCount] = {
    PassNimble, PassNimble, PassAverage, PassAverage, PassAverage, PassPoor, PassPoor,
    PassShip,   PassShip,   PassShip,    PassShip,    PassNimble,  PassShip, PassAverage};

// Mover classes 0..3 and the move type whose day cost each stands for.
inline constexpr int MoverClassCount = 4;
inline constexpr int32_t MoverClassMoveTypes[MoverClassCount] = {LitFoot, HvyFoot, Wheeled,
                                                                 AllWater};

// Whether text-edit dialogs accept the character while typing: Latin
// letters, digits, blank and ! " # ' * - . / : [ \ ] _, and the code-page
// letters ° à è é ê î ï ô.
bool IsEditChar(char c);
