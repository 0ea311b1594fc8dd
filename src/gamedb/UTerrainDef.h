// Terrain definitions: for every terrain of the map and each of the five
// weathers, the days each kind of mover needs to enter it, the battle
// modifiers per model sub-type, the battle line's frontage, supply, hiding,
// range, harshness and fatigue, and the picture and weather names shown.
//
// Regions name their terrain by UID, which is also its list position. The
// one terrain list of the process is created at start-up and lives until
// the program ends: TerrainDefs().
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/UGlobConst.h"
#include "gamedb/UDefList.h"

// The day cost that means impassable: every move cost's default, what "-999"
// in a file stands for and what the cost getters give when no cost applies.
inline constexpr int32_t ImpassableCost = 3000;

// Weathers: 0 fair, 1 mud, 2 snow, 3 frozen (harsh), 4 blizzard (very harsh).
inline constexpr int32_t WeatherCount = 5;
// Model sub-types 0..6 (each combat modifier holds one value per sub-type).
inline constexpr int32_t ModelSubTypeCount = 7;

// The key of each move type in a weather record, by move type.
inline constexpr const char* MoveTypeKeys[MoveTypeCount] = {
    "Ranger", "LitFoot", "MedFoot",  "HvyFoot", "MedHorse", "HvyHorse", "Wheeled",
    "Ocean",  "Shallow", "AllWater", "Coastal", "LitHorse", "Tracked",  "RailRoad"};

class TTerrainDef : public TUIDObject {
public:
    TTerrainDef();

    using TWeatherInts = std::array<int32_t, WeatherCount>;
    using TModifiers = std::array<std::array<int32_t, ModelSubTypeCount>, WeatherCount>;

    std::array<std::array<int32_t, MoveTypeCount>, WeatherCount> DayCosts{};
    TModifiers ATKFire{}, DefFire{}, ATKProt{}, DEFProt{}, ATKTQ{}, DEFTQ{};
    TWeatherInts HideBonus{}, RangeMod{}, MaxRange{}, Supply{}, Harshness{}, FatigueLevel{},
        ExtraSupply{}, Combat_Units_Quota{}, Support_Units_Quota{}, Combat_Units_OffCost{},
        Support_Units_OffCost{};
    std::array<std::string, WeatherCount> ImageName, WeatherName;
    bool IsOpenTerrain = false;
    bool IsWildTerrain = false;
    std::string WeatherCategory;
    int32_t WeatherHierarchy = 0;
    bool IsCrossing = false;
    bool IsBeach = false;
    bool IsFort = false;
    uint32_t Color = 0;

    // Day costs: ImpassableCost for weather -1, for a weather outside 0..4
    // (logged) and for a move type outside 0..13 (logged); otherwise at
    // least 1.
    int32_t GetDayCost(int32_t weather, int32_t moveType) const;
    // The day cost of a mover class 0..3 (light foot, heavy foot, wheeled,
    // all water); ImpassableCost for any other class or weather -1.
    int32_t GetStandardMoveCost(int32_t weather, int32_t moverClass) const;

    // Fire modifiers compounded n times (v^n / 100^(n-1), rounded); the
    // sub-type is clamped into 0..6.
    int32_t GetATKFire(int32_t weather, int32_t subType, int32_t n) const;
    int32_t GetDEFFire(int32_t weather, int32_t subType, int32_t n) const;
    // Protection and troop-quality modifiers times n.
    int32_t GetATKProt(int32_t weather, int32_t subType, int32_t n) const;
    int32_t GetDEFProt(int32_t weather, int32_t subType, int32_t n) const;
    int32_t GetATKTQ(int32_t weather, int32_t subType, int32_t n) const;
    int32_t GetDEFTQ(int32_t weather, int32_t subType, int32_t n) const;
    // Fire + 10 x protection + 10 x troop quality, clamped to 0..100;
    // ImpassableCost for weather -1.
    int32_t GetOffensiveness(int32_t weather, int32_t subType) const;
    int32_t GetDefensiveness(int32_t weather, int32_t subType) const;

    // Per-weather values. A weather outside 0..4 is logged and reads fair
    // weather.
    int32_t GetHideBonus(int32_t weather) const;
    int32_t GetRangeMod(int32_t weather) const;
    int32_t GetMaxRange(int32_t weather) const;
    int32_t GetSupply(int32_t weather) const;
    int32_t GetHarshness(int32_t weather) const;
    int32_t GetFatigueLevel(int32_t weather) const;
    int32_t GetExtraSupply(int32_t weather) const;
    int32_t GetCombatUnitsQuota(int32_t weather) const;
    int32_t GetSupportUnitsQuota(int32_t weather) const;
    int32_t GetCombatUnitsOffCost(int32_t weather) const;
    int32_t GetSupportUnitsOffCost(int32_t weather) const;
    // Quota x offensive cost / 100, rounded.
    int32_t GetCombatFrontage(int32_t weather) const;
    int32_t GetSupportFrontage(int32_t weather) const;
    // A weather outside 0..4 reads fair weather, silently.
    std::string GetImageName(int32_t weather) const;
    std::string GetWeatherName(int32_t weather) const;

    bool GetIsOpenTerrain() const { return IsOpenTerrain; }
    bool GetIsWildTerrain() const { return IsWildTerrain; }
    int32_t GetWeatherHierarchy() const { return WeatherHierarchy; }
    // With "weaAdvancedTerrains" the file's category; otherwise a fixed
    // name by UID ("Other" for the rest).
    std::string GetWeatherCategory() const;
    // The terrain's UID is listed in "WeatherResistance1" (2, 3).
    bool InWeatherResistance1() const;
    bool InWeatherResistance2() const;
    bool InWeatherResistance3() const;

private:
    // The weather itself, or 0 after logging `where` when outside 0..4.
    int32_t checkedWeather(int32_t weather, const char* where) const;
    int32_t subTypeValue(const TModifiers& table, int32_t weather, int32_t subType,
                         const char* where) const;
};

class TTerrainDefs : public TDefList<TTerrainDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "ter",
        .LoadTag = "TTerrainDefs.Create",
        .BadUIDMessage = "Terrain UID is not a numeric in file",
        .Pattern = TDefPattern::Early,
        .LoadedText = " Terrains definitions loaded, out of ",
        .FilesText = " terrains files.",
        .CheckNumbering = false,
    };

    // An empty list (no terrain loaded yet).
    TTerrainDefs() : TDefList(Rules) {}
    // Loads every terrain file of the folder and its sub-folders.
    explicit TTerrainDefs(const std::string& folder);

    // The battlegrounds and the clear terrain; the list owns them.
    TTerrainDef* BeachTerrain = nullptr;  // the last terrain with IsBeach
    TTerrainDef* FortTerrain = nullptr;   // the last terrain with IsFort
    TTerrainDef* CityTerrain = nullptr;   // position 23
    TTerrainDef* ClearTerrain = nullptr;  // position 0
    int32_t TerrainCount = 0;

    // The terrain at a position (callers pass a UID); "too high" or "too
    // low" (critical) and none outside the list.
    TTerrainDef* Get(int32_t index) const;
    // The localised "strUnknown" for weather -1, else the terrain's weather
    // name (empty when there is no such terrain).
    std::string GetWeatherName(int32_t index, int32_t weather) const;

private:
    bool readTerrain(TTerrainDef& def, const TDefFile& file) const;
};

// The process-wide terrain list: empty until CreateTerrainDefs.
TTerrainDefs& TerrainDefs();
// Loads the list from the folder, replacing the one held.
TTerrainDefs& CreateTerrainDefs(const std::string& folder);
